<?xml version="1.0" encoding="UTF-8"?>
<!-- Translates the XML form of a VQL command into structured code (code, list, item, text)
     for MySQL. Names are quoted with grave accents (QuoteName); values stay marks. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" indent="yes" encoding="UTF-8"/>

  <xsl:template match="/">
    <code>
      <xsl:apply-templates select="select-command"/>
      <xsl:apply-templates select="create-table"/>
      <xsl:apply-templates select="insert-command"/>
      <xsl:apply-templates select="update-command"/>
      <xsl:apply-templates select="delete-command"/>
      <xsl:apply-templates select="drop-table"/>
    </code>
  </xsl:template>

  <!-- Names -->

  <xsl:template name="ReplaceAll">
    <xsl:param name="text"/>
    <xsl:param name="from"/>
    <xsl:param name="to"/>
    <xsl:choose>
      <xsl:when test="contains($text, $from)">
        <xsl:value-of select="substring-before($text, $from)"/>
        <xsl:value-of select="$to"/>
        <xsl:call-template name="ReplaceAll">
          <xsl:with-param name="text" select="substring-after($text, $from)"/>
          <xsl:with-param name="from" select="$from"/>
          <xsl:with-param name="to" select="$to"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A name between grave accents, a grave accent inside it doubled. -->
  <xsl:template name="QuoteName">
    <xsl:param name="name"/>
    <xsl:text>`</xsl:text>
    <xsl:call-template name="ReplaceAll">
      <xsl:with-param name="text" select="$name"/>
      <xsl:with-param name="from" select="'`'"/>
      <xsl:with-param name="to" select="'``'"/>
    </xsl:call-template>
    <xsl:text>`</xsl:text>
  </xsl:template>

  <!-- Aliases stay bare while they are plain identifiers (letters, digits, "_", not starting
       with a digit); any other alias is quoted, so that it stays one name. -->
  <xsl:template name="QuoteAlias">
    <xsl:param name="alias"/>
    <xsl:choose>
      <xsl:when test="$alias = '' or (translate($alias, 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_', '') = '' and not(contains('0123456789', substring($alias, 1, 1))))">
        <xsl:value-of select="$alias"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="QuoteName">
          <xsl:with-param name="name" select="$alias"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="ExcapeControlKeywords">
    <xsl:param name="value"/>
    <xsl:choose>
      <xsl:when test="$value = 'default' or $value = 'unique'">
        <xsl:call-template name="QuoteName">
          <xsl:with-param name="name" select="$value"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="QuoteAlias">
          <xsl:with-param name="alias" select="$value"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="TranslateColumnDataType">
    <xsl:param name="type"/>
    <xsl:choose>
      <xsl:when test="$type = 'string'">varchar</xsl:when>
      <xsl:when test="$type = 'text'">text</xsl:when>
      <xsl:when test="$type = 'integer'">integer</xsl:when>
      <xsl:when test="$type = 'double'">double</xsl:when>
      <!-- "float" is read as the double type. -->
      <xsl:when test="$type = 'float'">double</xsl:when>
      <xsl:when test="$type = 'date'">date</xsl:when>
      <xsl:when test="$type = 'datetime'">datetime</xsl:when>
      <xsl:when test="$type = 'bool'">bool</xsl:when>
      <xsl:when test="$type = 'tribool'">bool</xsl:when>
      <xsl:otherwise>##UNKNOWN_TYPE##</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- column-name-list: "[a],[b]" -->
  <xsl:template name="ColumnNames">
    <xsl:for-each select="column">
      <xsl:if test="position() &gt; 1">
        <xsl:text>,</xsl:text>
      </xsl:if>
      <xsl:call-template name="QuoteName">
        <xsl:with-param name="name" select="string(.)"/>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <!-- column-pair-list: the first or the second columns -->
  <xsl:template name="ColumnPairs">
    <xsl:param name="type"/>
    <xsl:for-each select="column-pair">
      <xsl:if test="position() &gt; 1">
        <xsl:text>,</xsl:text>
      </xsl:if>
      <xsl:call-template name="QuoteName">
        <xsl:with-param name="name">
          <xsl:choose>
            <xsl:when test="$type = 'first'">
              <xsl:value-of select="@first"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:value-of select="@second"/>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="GenerateExpression">
    <text>
      <xsl:apply-templates select="*" mode="expr"/>
    </text>
  </xsl:template>

  <xsl:template name="GenerateExpression_WOT">
    <xsl:apply-templates select="*" mode="expr"/>
  </xsl:template>

  <!-- SELECT -->

  <xsl:template match="select-command">
    <text>SELECT</text>
    <xsl:apply-templates select="column-list"/>
    <text>FROM</text>
    <xsl:apply-templates select="from-source"/>
    <xsl:apply-templates select="where"/>
    <xsl:apply-templates select="result-modificators"/>
  </xsl:template>

  <xsl:template match="column-list">
    <list separator=",">
      <xsl:for-each select="column">
        <text>
          <xsl:apply-templates select="*" mode="expr"/>
          <xsl:if test="@alias">
            <xsl:text> AS </xsl:text>
            <xsl:call-template name="ExcapeControlKeywords">
              <xsl:with-param name="value" select="@alias"/>
            </xsl:call-template>
          </xsl:if>
        </text>
      </xsl:for-each>
    </list>
  </xsl:template>

  <xsl:template match="join-table" mode="inline">
    <xsl:call-template name="QuoteName">
      <xsl:with-param name="name" select="@table-name"/>
    </xsl:call-template>
    <xsl:if test="@alias">
      <xsl:text> AS </xsl:text>
      <xsl:call-template name="QuoteAlias">
        <xsl:with-param name="alias" select="@alias"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="from-source">
    <list>
      <text>
        <xsl:apply-templates select="join-table" mode="inline"/>
      </text>
      <xsl:for-each select="join-tables/join">
        <text>
          <xsl:value-of select="@join-type"/>
          <xsl:text> </xsl:text>
          <xsl:apply-templates select="join-table" mode="inline"/>
          <xsl:if test="*[2]">
            <xsl:text> ON </xsl:text>
            <xsl:apply-templates select="*[2]" mode="expr"/>
          </xsl:if>
        </text>
      </xsl:for-each>
    </list>
  </xsl:template>

  <xsl:template match="where">
    <text>WHERE</text>
    <xsl:if test="*">
      <xsl:call-template name="GenerateExpression"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="result-modificators">
    <xsl:for-each select="group-by-list">
      <text>GROUP BY </text>
      <list separator=",">
        <xsl:for-each select="group-by">
          <xsl:call-template name="GenerateExpression"/>
        </xsl:for-each>
      </list>
    </xsl:for-each>
    <xsl:for-each select="order-by-list">
      <text>ORDER BY </text>
      <list separator=",">
        <xsl:for-each select="order-by">
          <text>
            <xsl:apply-templates select="*" mode="expr"/>
            <xsl:text> </xsl:text>
            <xsl:value-of select="@order-direction"/>
          </text>
        </xsl:for-each>
      </list>
    </xsl:for-each>
    <xsl:for-each select="select-offset-limit">
      <xsl:choose>
        <xsl:when test="@limit">
          <text>
            <xsl:text>LIMIT </xsl:text>
            <xsl:value-of select="@limit"/>
            <xsl:if test="@offset">
              <xsl:text> OFFSET </xsl:text>
              <xsl:value-of select="@offset"/>
            </xsl:if>
          </text>
        </xsl:when>
        <xsl:when test="@offset">
          <text>
            <xsl:text>LIMIT 18446744073709551615 OFFSET </xsl:text>
            <xsl:value-of select="@offset"/>
          </text>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- INSERT, UPDATE, DELETE -->

  <xsl:template match="insert-command">
    <text>
      <xsl:text>INSERT INTO </xsl:text>
      <xsl:call-template name="QuoteName">
        <xsl:with-param name="name" select="@table"/>
      </xsl:call-template>
      <xsl:text>(</xsl:text>
      <xsl:for-each select="column-value-pair-list/column-value-pair">
        <xsl:if test="position() &gt; 1">
          <xsl:text>,</xsl:text>
        </xsl:if>
        <xsl:call-template name="QuoteName">
          <xsl:with-param name="name" select="@column"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:text>) VALUES (</xsl:text>
      <xsl:for-each select="column-value-pair-list/column-value-pair">
        <xsl:if test="position() &gt; 1">
          <xsl:text>,</xsl:text>
        </xsl:if>
        <xsl:apply-templates select="*" mode="expr"/>
      </xsl:for-each>
      <xsl:text>);</xsl:text>
    </text>
  </xsl:template>

  <xsl:template match="update-command">
    <text>
      <xsl:text>UPDATE </xsl:text>
      <xsl:call-template name="QuoteName">
        <xsl:with-param name="name" select="@table"/>
      </xsl:call-template>
      <xsl:text> SET </xsl:text>
    </text>
    <list separator=",">
      <xsl:for-each select="column-value-pair-list/column-value-pair">
        <text>
          <xsl:call-template name="QuoteName">
            <xsl:with-param name="name" select="@column"/>
          </xsl:call-template>
          <xsl:text> = </xsl:text>
          <xsl:apply-templates select="*" mode="expr"/>
        </text>
      </xsl:for-each>
    </list>
    <xsl:apply-templates select="where"/>
    <text type="append">;</text>
  </xsl:template>

  <xsl:template match="delete-command">
    <text>
      <xsl:text>DELETE FROM </xsl:text>
      <xsl:call-template name="QuoteName">
        <xsl:with-param name="name" select="@table"/>
      </xsl:call-template>
    </text>
    <xsl:apply-templates select="where"/>
    <text type="append">;</text>
  </xsl:template>

  <!-- Tables and columns -->

  <xsl:template match="drop-table">
    <text>
      <xsl:text>DROP TABLE IF EXISTS </xsl:text>
      <xsl:call-template name="QuoteName">
        <xsl:with-param name="name" select="@table"/>
      </xsl:call-template>
      <xsl:text>;</xsl:text>
    </text>
  </xsl:template>

  <!-- The size of a column: its own, else 255 for "string"; none for other types. -->
  <xsl:template name="DefaultDatasizeForDataType">
    <xsl:param name="type"/>
    <xsl:param name="size"/>
    <xsl:choose>
      <xsl:when test="$size">
        <xsl:value-of select="$size"/>
      </xsl:when>
      <xsl:when test="$type = 'string'">255</xsl:when>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="column-definition">
    <xsl:call-template name="QuoteName">
      <xsl:with-param name="name" select="@column"/>
    </xsl:call-template>
    <xsl:text> </xsl:text>
    <xsl:call-template name="TranslateColumnDataType">
      <xsl:with-param name="type" select="@data-type"/>
    </xsl:call-template>
    <xsl:variable name="size">
      <xsl:call-template name="DefaultDatasizeForDataType">
        <xsl:with-param name="type" select="@data-type"/>
        <xsl:with-param name="size" select="@data-size"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:if test="string($size) != ''">
      <xsl:text>(</xsl:text>
      <xsl:value-of select="$size"/>
      <xsl:text>)</xsl:text>
    </xsl:if>
    <xsl:if test="@allows-null = 'false'">
      <xsl:text> NOT NULL</xsl:text>
    </xsl:if>
    <xsl:if test="@default">
      <xsl:text> DEFAULT </xsl:text>
      <xsl:value-of select="@default"/>
    </xsl:if>
    <xsl:variable name="pk" select="ancestor::create-table[1]/primary-key-definition"/>
    <xsl:if test="$pk/@auto-increment = 'true' and count($pk/column-name-list/column) = 1 and string($pk/column-name-list/column) = string(@column)">
      <xsl:text> PRIMARY KEY AUTO_INCREMENT</xsl:text>
    </xsl:if>
    <xsl:if test="@case-sensitive = 'false'">
      <xsl:text> COLLATE utf8_general_ci</xsl:text>
    </xsl:if>
  </xsl:template>

  <xsl:template match="create-table">
    <xsl:variable name="table" select="@table"/>
    <text>
      <xsl:text>CREATE TABLE </xsl:text>
      <xsl:call-template name="QuoteName">
        <xsl:with-param name="name" select="$table"/>
      </xsl:call-template>
      <xsl:text>(</xsl:text>
    </text>
    <list separator=",">
      <xsl:for-each select="column-list-definition/column-definition">
        <text>
          <xsl:apply-templates select="."/>
        </text>
      </xsl:for-each>
      <xsl:apply-templates select="primary-key-definition"/>
      <xsl:apply-templates select="relation-definition-list/relation-definition"/>
    </list>
    <text>);</text>
    <xsl:apply-templates select="index-definition-list/index-definition"/>
  </xsl:template>

  <!-- The key is written on its column when it is one auto-increment column of the table,
       and as a key clause otherwise. -->
  <xsl:template match="primary-key-definition">
    <xsl:variable name="columns" select="column-name-list/column"/>
    <xsl:variable name="onColumn" select="@auto-increment = 'true' and count($columns) = 1 and ../column-list-definition/column-definition[@column = string($columns)]"/>
    <xsl:if test="$columns and not($onColumn)">
      <item>
        <text>
          <xsl:text>PRIMARY KEY (</xsl:text>
          <xsl:for-each select="column-name-list">
            <xsl:call-template name="ColumnNames"/>
          </xsl:for-each>
          <xsl:text>)</xsl:text>
        </text>
      </item>
    </xsl:if>
  </xsl:template>

  <xsl:template match="relation-definition">
    <item>
      <text>
        <xsl:text>CONSTRAINT </xsl:text>
        <xsl:if test="@name != ''">
          <xsl:call-template name="QuoteName">
            <xsl:with-param name="name" select="@name"/>
          </xsl:call-template>
        </xsl:if>
        <xsl:text> FOREIGN KEY (</xsl:text>
        <xsl:for-each select="column-pair-list">
          <xsl:call-template name="ColumnPairs">
            <xsl:with-param name="type" select="'first'"/>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:text>) REFERENCES </xsl:text>
        <xsl:call-template name="QuoteName">
          <xsl:with-param name="name" select="@table"/>
        </xsl:call-template>
        <xsl:text>(</xsl:text>
        <xsl:for-each select="column-pair-list">
          <xsl:call-template name="ColumnPairs">
            <xsl:with-param name="type" select="'second'"/>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:text>)</xsl:text>
      </text>
    </item>
  </xsl:template>

  <xsl:template match="index-definition">
    <text>
      <xsl:text>CREATE </xsl:text>
      <xsl:if test="@type = 'UNIQUE'">
        <xsl:text>UNIQUE </xsl:text>
      </xsl:if>
      <xsl:text>INDEX </xsl:text>
      <xsl:call-template name="QuoteName">
        <xsl:with-param name="name" select="@name"/>
      </xsl:call-template>
      <xsl:text> ON </xsl:text>
      <xsl:call-template name="QuoteName">
        <xsl:with-param name="name" select="ancestor::create-table[1]/@table"/>
      </xsl:call-template>
      <xsl:text>(</xsl:text>
      <xsl:for-each select="column-name-list">
        <xsl:call-template name="ColumnNames"/>
      </xsl:for-each>
      <xsl:text>);</xsl:text>
    </text>
  </xsl:template>

  <!-- Expressions, written inline -->

  <xsl:template match="and" mode="expr">
    <xsl:call-template name="GroupOperator">
      <xsl:with-param name="operatorType" select="'AND'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="or" mode="expr">
    <xsl:call-template name="GroupOperator">
      <xsl:with-param name="operatorType" select="'OR'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="GroupOperator">
    <xsl:param name="operatorType"/>
    <xsl:text>(</xsl:text>
    <xsl:choose>
      <xsl:when test="*">
        <xsl:for-each select="*">
          <xsl:if test="position() &gt; 1">
            <xsl:text> </xsl:text>
            <xsl:value-of select="$operatorType"/>
            <xsl:text> </xsl:text>
          </xsl:if>
          <xsl:apply-templates select="." mode="expr"/>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise>
        <xsl:text>1=1</xsl:text>
      </xsl:otherwise>
    </xsl:choose>
    <xsl:text>)</xsl:text>
  </xsl:template>

  <xsl:template name="CompareOperator">
    <xsl:param name="op"/>
    <xsl:apply-templates select="*[1]" mode="expr"/>
    <xsl:text> </xsl:text>
    <xsl:value-of select="$op"/>
    <xsl:text> </xsl:text>
    <xsl:apply-templates select="*[2]" mode="expr"/>
  </xsl:template>

  <xsl:template match="equal" mode="expr">
    <xsl:call-template name="CompareOperator"><xsl:with-param name="op" select="'='"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="not-equal" mode="expr">
    <xsl:call-template name="CompareOperator"><xsl:with-param name="op" select="'!='"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="equal-or-more" mode="expr">
    <xsl:call-template name="CompareOperator"><xsl:with-param name="op" select="'&gt;='"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="equal-or-less" mode="expr">
    <xsl:call-template name="CompareOperator"><xsl:with-param name="op" select="'&lt;='"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="more" mode="expr">
    <xsl:call-template name="CompareOperator"><xsl:with-param name="op" select="'&gt;'"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="less" mode="expr">
    <xsl:call-template name="CompareOperator"><xsl:with-param name="op" select="'&lt;'"/></xsl:call-template>
  </xsl:template>

  <xsl:template match="in-set" mode="expr">
    <xsl:apply-templates select="*[1]" mode="expr"/>
    <xsl:text> IN (</xsl:text>
    <xsl:apply-templates select="*[2]" mode="expr"/>
    <xsl:text>)</xsl:text>
  </xsl:template>

  <xsl:template match="not-in-set" mode="expr">
    <xsl:apply-templates select="*[1]" mode="expr"/>
    <xsl:text> NOT IN (</xsl:text>
    <xsl:apply-templates select="*[2]" mode="expr"/>
    <xsl:text>)</xsl:text>
  </xsl:template>

  <xsl:template match="is-null" mode="expr">
    <xsl:apply-templates select="*[1]" mode="expr"/>
    <xsl:text> IS NULL</xsl:text>
  </xsl:template>

  <xsl:template match="is-not-null" mode="expr">
    <xsl:apply-templates select="*[1]" mode="expr"/>
    <xsl:text> IS NOT NULL</xsl:text>
  </xsl:template>

  <xsl:template match="constant" mode="expr">
    <xsl:value-of select="."/>
  </xsl:template>

  <xsl:template match="object-name" mode="expr">
    <xsl:if test="@first and @first != ''">
      <xsl:call-template name="QuoteName">
        <xsl:with-param name="name" select="@first"/>
      </xsl:call-template>
      <xsl:if test="@second and @second != ''">
        <xsl:text>.</xsl:text>
        <xsl:call-template name="QuoteName">
          <xsl:with-param name="name" select="@second"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <xsl:template match="cast" mode="expr">
    <xsl:text>CAST(</xsl:text>
    <xsl:apply-templates select="*" mode="expr"/>
    <xsl:text> AS </xsl:text>
    <xsl:call-template name="TranslateColumnDataType">
      <xsl:with-param name="type" select="@data-type"/>
    </xsl:call-template>
    <xsl:text>)</xsl:text>
  </xsl:template>

  <!-- Written inline, so that a set test over a list stays inside its line. -->
  <xsl:template match="expression-list" mode="expr">
    <xsl:for-each select="*">
      <xsl:if test="position() &gt; 1">
        <xsl:text>,</xsl:text>
      </xsl:if>
      <xsl:apply-templates select="." mode="expr"/>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
